// All settings of the control file, by theme.
#pragma once

#include "runctl/settings_flow.h"
#include "runctl/settings_grid.h"
#include "runctl/settings_run.h"
#include "runctl/settings_sediment.h"
#include "runctl/settings_tables.h"
#include "runctl/settings_view.h"
#include "runctl/settings_wq.h"
