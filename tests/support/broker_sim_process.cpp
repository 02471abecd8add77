#include "broker_sim_process.h"
// to be written
