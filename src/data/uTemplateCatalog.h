#pragma once
// The template catalogue: the templates of the user's folder and the factory folder with the
// root attributes of each file, a user template replacing the factory one of the same file name,
// and the layer lists that layer pickers offer.
#include "model/uTemplate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TTemplateInfo {
    std::string Path;
    std::string Name; // the root's "name", else the file name
    std::string Description;
    bool IsUser = false; // the file lies in the user's template folder
};
using TTemplateInfos = std::vector<TTemplateInfo>;

// The readable template files of one folder; unreadable and foreign files are left out.
void ReadTemplateInfos(TTemplateInfos& infos, const std::string& folder);
// The user's templates, then the factory templates no user template of the same file name
// (letter case ignored) replaces.
void ListAllTemplates(TTemplateInfos& infos);
// The first catalogue entry whose Name equals name exactly; "" when none.
std::string TemplatePathByName(const std::string& name);
// Name, with " (saját)" for a user template.
std::string TemplateDisplayName(const TTemplateInfo& info);

// One line of a layer picker: the layer's display text and its number.
struct TLayerListItem {
    std::string Text;
    int32_t No = 0;
};
// The layers whose geometry is one of kinds, in template order; every layer for no kinds. The
// layer numbered `held` is listed whatever its geometry: a setting that names it keeps it offered.
std::vector<TLayerListItem> LayersOfGeometry(const TTemplate& t, const std::vector<TLayerGeom>& kinds,
                                             std::optional<int32_t> held = std::nullopt);
