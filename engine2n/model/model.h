// The whole engine data model.
#pragma once

#include "runctl/model_blocks.h"
#include "runctl/model_cells.h"
#include "runctl/model_columns.h"
#include "runctl/model_faces.h"
#include "runctl/model_grid.h"
#include "runctl/model_inflow.h"
#include "runctl/model_sizes.h"
#include "runctl/model_timei.h"
#include "runctl/runstate.h"
#include "runctl/settings.h"
