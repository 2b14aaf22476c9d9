// InteractiveStorage is named only by scenes and prefabs: this file links its description into the
// program.
#include "game/items/interactive_storage.h"
