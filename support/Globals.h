#pragma once

// The whole Globals module: formatting, text and date helpers, paths, application tests and
// screen launching, control values and field display texts.
#include "support/GlobalsApps.h"
#include "support/GlobalsControls.h"
#include "support/GlobalsDates.h"
#include "support/GlobalsFields.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsPaths.h"
#include "support/GlobalsText.h"
