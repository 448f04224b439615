# Packs the files git tracks, as they are in the working tree, into NAME.tar.gz under a
# folder NAME/, with the release day as every file's time.
#   cmake -D SOURCE=... -D OUTPUT=folder -D NAME=tessolin-1.0.0 -D DATE=2026-12-24 -P dist.cmake
cmake_policy(VERSION 3.25)
execute_process(COMMAND git -c core.quotePath=false ls-files --cached
                WORKING_DIRECTORY "${SOURCE}" OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The tarball packs what git tracks, and ${SOURCE} is not a git checkout")
endif()
string(REPLACE "\n" ";" files "${listing}")
list(SORT files)

set(stage "${OUTPUT}/dist")
file(REMOVE_RECURSE "${stage}")
set(packed "")
foreach(file IN LISTS files)
  if(file STREQUAL "")
    continue()
  endif()
  # A tracked file deleted in the working tree is not packed.
  if(NOT EXISTS "${SOURCE}/${file}" AND NOT IS_SYMLINK "${SOURCE}/${file}")
    continue()
  endif()
  get_filename_component(folder "${NAME}/${file}" DIRECTORY)
  file(COPY "${SOURCE}/${file}" DESTINATION "${stage}/${folder}")
  list(APPEND packed "${NAME}/${file}")
endforeach()
list(JOIN packed "\n" packed)
file(WRITE "${stage}/files" "${packed}\n")

# gzip -n keeps the time out of the compressed file too.
set(tarball "${OUTPUT}/${NAME}.tar.gz")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${NAME}.tar" --format=gnutar "--mtime=${DATE} 00:00:00 UTC"
                        --files-from=files
                WORKING_DIRECTORY "${stage}" RESULT_VARIABLE tar_status)
execute_process(COMMAND gzip -9n -c "${stage}/${NAME}.tar" OUTPUT_FILE "${tarball}" RESULT_VARIABLE gzip_status)
if(NOT tar_status EQUAL 0 OR NOT gzip_status EQUAL 0)
  file(REMOVE "${tarball}")
  message(FATAL_ERROR "${tarball} could not be written")
endif()
file(REMOVE_RECURSE "${stage}")
message(STATUS "Source tarball: ${tarball}")
