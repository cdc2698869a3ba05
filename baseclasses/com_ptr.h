#pragma once

#include <wrl/client.h>

// Avoid Attach: MinGW's version adds a reference that it should not.
using Microsoft::WRL::ComPtr;
