#include "uMapDoc.h"

// Until smart texts exist there is nothing computed to refresh.
bool TMapDoc::RefreshSmartTexts() { return false; }
