#include "font-editor/dialogs/dialog_support.h"
