# cmake -DFROM=DIR -DTO=DIR -P copy_data_set.cmake
# Copies the data set FROM into the player's folder TO. Only a file that is
# missing or differs is written, through a file beside it renamed over it, so
# that a build leaves a game playing in TO undisturbed. The player's settings
# are written only where they are missing: once there, they are the player's.
cmake_minimum_required(VERSION 3.25)
if(NOT IS_DIRECTORY "${FROM}" OR NOT TO)
  message(FATAL_ERROR "usage: cmake -DFROM=DIR -DTO=DIR -P copy_data_set.cmake")
endif()
set(player_settings init.txt ombrel.reg)

file(GLOB_RECURSE data_files RELATIVE "${FROM}" LIST_DIRECTORIES false "${FROM}/*")
foreach(name IN LISTS data_files)
  set(source "${FROM}/${name}")
  set(target "${TO}/${name}")
  if(EXISTS "${target}")
    if(name IN_LIST player_settings)
      continue()
    endif()
    file(SIZE "${source}" source_size)
    file(SIZE "${target}" target_size)
    if(source_size EQUAL target_size)
      file(SHA256 "${source}" source_hash)
      file(SHA256 "${target}" target_hash)
      if(source_hash STREQUAL target_hash)
        continue()
      endif()
    endif()
  endif()
  get_filename_component(target_dir "${target}" DIRECTORY)
  file(MAKE_DIRECTORY "${target_dir}")
  file(COPY_FILE "${source}" "${target}.part")
  file(RENAME "${target}.part" "${target}")
endforeach()
