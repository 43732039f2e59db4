// DatenUmzug – the one-time move of an older installation's data into the
// data folder; runs inside OrdnerInit through the hook of the folder set-up.
#pragma once

void DatenUmzug();
