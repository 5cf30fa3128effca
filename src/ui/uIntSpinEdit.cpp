/*
 * Adds only a constructor; the field's behaviour comes from TTypedSpin.
 */
#include "ui/uIntSpinEdit.h"

TIntSpinEdit::TIntSpinEdit(QWidget* parent) : TTypedSpin(parent) {}
