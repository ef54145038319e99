#pragma once

#include "support/growth.h"
