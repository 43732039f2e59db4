// Drucken – print dialog, presets and printouts.
#pragma once
