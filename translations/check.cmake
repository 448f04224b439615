# Fails when the code marks a text the .ts file lacks or has no translation for, or the file
# keeps one the code no longer has: lupdate, run on a copy, would change it.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
get_filename_component(name ${TS} NAME)
file(COPY ${TS} DESTINATION ${SCRATCH})
string(REPLACE "|" ";" arguments "${ARGUMENTS}")
execute_process(COMMAND ${LUPDATE} ${arguments} -ts ${SCRATCH}/${name}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed on ${name}")
endif()
file(READ ${TS} committed)
file(READ ${SCRATCH}/${name} updated)
if(NOT committed STREQUAL updated)
  execute_process(COMMAND diff -u ${TS} ${SCRATCH}/${name})
  message(FATAL_ERROR "${name} is not up to date with the texts of the code: "
                      "build the target update_translations, translate what it adds, commit the file")
endif()
if(committed MATCHES "type=\"(unfinished|vanished|obsolete)\"")
  string(REGEX MATCHALL "<source>[^<]*</source>\n *<translation type=\"unfinished\"" missing "${committed}")
  message(FATAL_ERROR "${name} has texts without a translation:\n${missing}")
endif()
