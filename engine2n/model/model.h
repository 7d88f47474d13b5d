// The whole engine data model.
#pragma once

#include "model/flow_state.h"
#include "model/model_blocks.h"
#include "model/model_cells.h"
#include "model/model_columns.h"
#include "model/model_editor.h"
#include "model/model_faces.h"
#include "model/model_grid.h"
#include "model/model_inflow.h"
#include "model/model_sizes.h"
#include "model/model_timei.h"
#include "model/runstate.h"
#include "model/flow_run.h"
#include "model/sediment_balance.h"
#include "model/run_counters.h"
#include "model/sediment_slide.h"
#include "model/settings.h"
