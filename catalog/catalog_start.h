// The catalogue's start-up: hands the observer site (engine/) the bright-star
// lookups a star viewpoint needs. The main program calls it once, after the
// global records exist.
#pragma once

void StartCatalog();
