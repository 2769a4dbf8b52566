# state: the sound-entry test reads the generated clips.
if(TARGET state_tests AND TARGET sounds)
  add_dependencies(state_tests sounds)
endif()
