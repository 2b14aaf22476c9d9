// CraftTrailer is named only by scenes and prefabs: this file links its description into the program.
#include "game/construction/craft_trailer.h"
