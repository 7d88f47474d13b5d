// All settings of the control file, by theme.
#pragma once

#include "model/settings_flow.h"
#include "model/settings_grid.h"
#include "model/settings_run.h"
#include "model/settings_sediment.h"
#include "model/settings_tables.h"
#include "model/settings_view.h"
#include "model/settings_wq.h"
