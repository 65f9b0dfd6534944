/*
 * Holds the one shared set of progress hooks.
 */
#include "progress/ProgressHooks.h"

TProgressHooks progressHooks;
