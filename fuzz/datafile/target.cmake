orvik_fuzz_target(datafile LINKS orvik_grid)
