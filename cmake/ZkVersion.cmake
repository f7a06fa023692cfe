# The version of the program's files. The version window reads it from each
# file: a marker text built into the program and every library, and written
# into the help folder's contexts file. The About box shows major.minor.
set(ZK_VERSION_MAJOR 4)
set(ZK_VERSION_MINOR 5)
set(ZK_VERSION_BUILD 0)
set(ZK_VERSION_REVISION 0)
set(ZK_PRODUCT_VERSION ${ZK_VERSION_MAJOR}.${ZK_VERSION_MINOR}.${ZK_VERSION_BUILD}.${ZK_VERSION_REVISION})
set(ZK_FILE_VERSION ${ZK_PRODUCT_VERSION})
set(ZK_VERSION_MARKER_SOURCE ${CMAKE_BINARY_DIR}/generated/version_marker.cpp)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version_marker.cpp.in ${ZK_VERSION_MARKER_SOURCE} @ONLY)
