# With the Qt layers the inputs are painted too; a pure build checks the filer alone.
if(TARGET orvik_grid)
  orvik_fuzz_target(form_text LINKS orvik_grid DEFINES ORVIK_FUZZ_PAINT)
else()
  orvik_fuzz_target(form_text LINKS orvik_column_model)
endif()
