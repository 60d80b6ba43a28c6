# Debian's Recast/Detour snapshot ships neither a CMake package nor a pkg-config
# file; define the same imported targets that newer upstream releases install.
find_package(recastnavigation CONFIG QUIET)
if(NOT recastnavigation_FOUND)
  find_path(RECASTNAV_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
  foreach(_c Recast Detour DetourCrowd DetourTileCache DebugUtils)
    find_library(RECASTNAV_${_c}_LIBRARY NAMES ${_c} REQUIRED)
    if(NOT TARGET RecastNavigation::${_c})
      add_library(RecastNavigation::${_c} UNKNOWN IMPORTED)
      set_target_properties(RecastNavigation::${_c} PROPERTIES
        IMPORTED_LOCATION "${RECASTNAV_${_c}_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${RECASTNAV_INCLUDE_DIR}")
    endif()
  endforeach()
  set_property(TARGET RecastNavigation::DetourCrowd     APPEND PROPERTY INTERFACE_LINK_LIBRARIES RecastNavigation::Detour)
  set_property(TARGET RecastNavigation::DetourTileCache APPEND PROPERTY INTERFACE_LINK_LIBRARIES RecastNavigation::Detour)
  set_property(TARGET RecastNavigation::DebugUtils      APPEND PROPERTY INTERFACE_LINK_LIBRARIES RecastNavigation::Recast RecastNavigation::Detour)
  set(recastnavigation_FOUND TRUE)
endif()
