// Drucken – print dialog, presets and printouts.
