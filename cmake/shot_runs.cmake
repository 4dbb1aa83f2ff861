# Scripted screenshot runs of the whole game: for each phone size (and each language, when given)
# a seeded save, then the game drawn off-screen from it through a script whose screenshots land in
# a folder of their own under the build folder.
#
#   factory_shot_runs(<test> SEED_TEST <seed test> FIXTURE <fixture> SAVE <folder> SHOTS <folder>
#                     SCRIPT <file under tests/e2e/>
#                     [SEEDER <program>] [SEED_ARGS <args...>] [LANGS <locales...>]
#                     [CLOCK_START <text>] [ARGS <game options...>] [ENVIRONMENT <vars...>])
#
# Per run, the test, seed test and fixture names get "_<size>" and the two folders (under
# E2E_SCENE_DIR) get "-<size>", with "-<locale>" after the size when LANGS is given. SEEDER
# defaults to e2e_seed_save; ARGS go after --save-dir; ENVIRONMENT comes after the cleared display
# variables (the runs never open a window).
function(factory_shot_runs name)
  cmake_parse_arguments(PARSE_ARGV 1 run "" "SEED_TEST;FIXTURE;SAVE;SHOTS;SCRIPT;SEEDER;CLOCK_START"
                        "SEED_ARGS;LANGS;ARGS;ENVIRONMENT")
  foreach(required SEED_TEST FIXTURE SAVE SHOTS SCRIPT)
    if(NOT run_${required})
      message(FATAL_ERROR "factory_shot_runs(${name}): ${required} is missing")
    endif()
  endforeach()
  if(run_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "factory_shot_runs(${name}): unknown arguments ${run_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT run_SEEDER)
    set(run_SEEDER e2e_seed_save)
  endif()
  set(clock --clock fake)
  if(DEFINED run_CLOCK_START)
    list(APPEND clock --clock-start "${run_CLOCK_START}")
  endif()
  set(environment "DISPLAY=;WAYLAND_DISPLAY=" ${run_ENVIRONMENT})
  set(locales "${run_LANGS}")
  if(NOT locales)
    set(locales "-")  # one run per size, no --lang
  endif()
  foreach(size 750x1334 1080x2400)
    foreach(lang IN LISTS locales)
      if(lang STREQUAL "-")
        set(shot ${size})
        set(lang_args "")
      else()
        set(shot ${size}-${lang})
        set(lang_args --lang ${lang})
      endif()
      set(save ${E2E_SCENE_DIR}/${run_SAVE}-${shot})
      set(shots ${E2E_SCENE_DIR}/${run_SHOTS}-${shot})
      add_test(NAME ${run_SEED_TEST}_${shot} COMMAND ${run_SEEDER} ${save} ${run_SEED_ARGS})
      set_tests_properties(${run_SEED_TEST}_${shot} PROPERTIES FIXTURES_SETUP ${run_FIXTURE}_${shot})
      file(MAKE_DIRECTORY ${shots})
      add_test(NAME ${name}_${shot}
               WORKING_DIRECTORY ${shots}
               COMMAND factory ${clock} --seed 1 --log-level warning --content ${PROJECT_SOURCE_DIR}/content
                       --save-dir ${save} ${run_ARGS} --size ${size} ${lang_args}
                       --script ${CMAKE_CURRENT_SOURCE_DIR}/e2e/${run_SCRIPT})
      set_tests_properties(${name}_${shot} PROPERTIES FIXTURES_REQUIRED ${run_FIXTURE}_${shot}
                           ENVIRONMENT "${environment}" TIMEOUT 900)
    endforeach()
  endforeach()
endfunction()
