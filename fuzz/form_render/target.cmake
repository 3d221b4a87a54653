orvik_fuzz_target(form_render LINKS orvik_grid)
