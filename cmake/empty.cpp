// Placeholder for a box that has no sources yet.
