# The development kit: what a Be API project needs to build with make against
# the kit of this build tree. It is laid out in the application directory
# <build>/vilo, as kit/ beside the programs placed there (the workbench), which
# is where the Terminal stand-in looks for the tools it puts first on PATH:
#
#   <build>/vilo/kit/bin/make               the make stand-in (put bin/ first on PATH)
#   <build>/vilo/kit/etc/makefile-engine    the engine a project's makefile includes
#   <build>/vilo/kit/etc/project.mk         the front makefile that bin/make runs GNU make on
#   <build>/vilo/kit/kit.mk                 the kit's compiler, include folders, library and
#                                           link flags, as CMake knows them for target "be"
#   <build>/vilo/kit/lib/libbe.a            the kit's library without its debugging
#                                           information, which projects link
#   <build>/vilo/kit/bin/vilo-recipe-shell  the shell of recipes while bin/make copies error
#                                           output into its standard output
#   <build>/vilo/kit/bin/findpaths          the folders of the development kit, for the
#                                           makefiles of the platform's later releases
#   <build>/vilo/kit/lib/pkgconfig/vilo-kit.pc  the same flags for pkg-config: any build
#                                           system builds a Be API program with
#                                           `pkg-config --cflags --libs vilo-kit`
#
# Elsewhere in the build:
#   VILO_APP_DIR                           CMake variable: the application directory
#   VILO_DEVKIT_DIR, VILO_DEVKIT_BIN_DIR   CMake variables with the kit's two folders
#   vilo_devkit                            an interface target whose users get
#                                          the same two folders as the string
#                                          macros VILO_DEVKIT_DIR and
#                                          VILO_DEVKIT_BIN_DIR
#   devkit                                 a target that stands for a usable
#                                          kit (kit/lib/libbe.a made)

set(VILO_APP_DIR ${CMAKE_BINARY_DIR}/vilo CACHE INTERNAL "The application directory")
set(VILO_DEVKIT_DIR ${VILO_APP_DIR}/kit CACHE INTERNAL "The development kit folder")
set(VILO_DEVKIT_BIN_DIR ${VILO_DEVKIT_DIR}/bin CACHE INTERNAL "The folder of the make stand-in")

configure_file(${CMAKE_CURRENT_LIST_DIR}/make.sh ${VILO_DEVKIT_BIN_DIR}/make COPYONLY
	FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
		WORLD_READ WORLD_EXECUTE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/recipe-shell.sh ${VILO_DEVKIT_BIN_DIR}/vilo-recipe-shell
	COPYONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
		WORLD_READ WORLD_EXECUTE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/findpaths.sh ${VILO_DEVKIT_BIN_DIR}/findpaths COPYONLY
	FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
		WORLD_READ WORLD_EXECUTE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/makefile-engine ${VILO_DEVKIT_DIR}/etc/makefile-engine
	COPYONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/project.mk ${VILO_DEVKIT_DIR}/etc/project.mk COPYONLY)

add_library(vilo_devkit INTERFACE)
target_compile_definitions(vilo_devkit INTERFACE
	VILO_DEVKIT_DIR="${VILO_DEVKIT_DIR}"
	VILO_DEVKIT_BIN_DIR="${VILO_DEVKIT_BIN_DIR}")

# Projects link a copy of the kit's library without its debugging information, as the
# platform's own library comes and the installed kit's does: the 80 MB of it that the kit's
# objects carry took the linker most of a generated project's link, and what the program runs
# is the same. A makefile that sets DEBUGGER = TRUE links the library with it
# (VILO_KIT_DEBUG_LIBRARY), so that a debugger steps into the kit's sources too.
set(VILO_DEVKIT_LIBRARY ${VILO_DEVKIT_DIR}/lib/libbe.a)
if(CMAKE_OBJCOPY)
	set(_vilo_copy_library ${CMAKE_OBJCOPY} --strip-debug)
else()
	set(_vilo_copy_library ${CMAKE_COMMAND} -E copy)
endif()
add_custom_command(OUTPUT ${VILO_DEVKIT_LIBRARY}
	COMMAND ${_vilo_copy_library} $<TARGET_FILE:be> ${VILO_DEVKIT_LIBRARY}.new
	COMMAND ${CMAKE_COMMAND} -E rename ${VILO_DEVKIT_LIBRARY}.new ${VILO_DEVKIT_LIBRARY}
	DEPENDS be $<TARGET_FILE:be>
	COMMENT "Copying the kit's library for projects, without its debugging information"
	VERBATIM)
add_custom_target(devkit ALL DEPENDS ${VILO_DEVKIT_LIBRARY})

# The linker of projects: gold, when the compiler can use it, links the kit about three times
# as fast as the default one. The engine uses it only when ld.gold is on PATH.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=gold VILO_DEVKIT_HAVE_GOLD)
set(VILO_DEVKIT_LINKER)
if(VILO_DEVKIT_HAVE_GOLD)
	set(VILO_DEVKIT_LINKER gold)
endif()

# Walks the usage requirements of a link item depth-first, collecting into
# global properties; the link items are collected in post-order, so that the
# reversed list names every library before the libraries it needs.
function(_vilo_devkit_walk item linkOnly)
	if(item MATCHES "^\\$<LINK_ONLY:(.*)>$")
		set(item ${CMAKE_MATCH_1})
		set(linkOnly TRUE)
	endif()
	get_property(seen GLOBAL PROPERTY _VILO_DEVKIT_SEEN)
	if("${item}" IN_LIST seen)
		return()
	endif()
	set_property(GLOBAL APPEND PROPERTY _VILO_DEVKIT_SEEN "${item}")

	if(NOT TARGET "${item}")
		if(item MATCHES "^-" OR IS_ABSOLUTE "${item}" OR item MATCHES "^\\$<")
			set_property(GLOBAL APPEND PROPERTY _VILO_DEVKIT_LINK "${item}")
		elseif(item MATCHES "::")
			message(WARNING "devkit: ${item} is not a target here; kit.mk leaves it out")
		elseif(NOT item STREQUAL "")
			set_property(GLOBAL APPEND PROPERTY _VILO_DEVKIT_LINK "-l${item}")
		endif()
		return()
	endif()

	get_target_property(aliased ${item} ALIASED_TARGET)
	if(aliased)
		set(item ${aliased})
	endif()
	get_target_property(type ${item} TYPE)
	if(NOT linkOnly)
		foreach(property INTERFACE_INCLUDE_DIRECTORIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES)
			get_target_property(values ${item} ${property})
			if(values)
				set_property(GLOBAL APPEND PROPERTY _VILO_DEVKIT_INCLUDES ${values})
			endif()
		endforeach()
		get_target_property(values ${item} INTERFACE_COMPILE_DEFINITIONS)
		if(values)
			set_property(GLOBAL APPEND PROPERTY _VILO_DEVKIT_DEFINES ${values})
		endif()
		get_target_property(values ${item} INTERFACE_COMPILE_OPTIONS)
		if(values)
			set_property(GLOBAL APPEND PROPERTY _VILO_DEVKIT_OPTIONS ${values})
		endif()
	endif()

	get_target_property(deps ${item} INTERFACE_LINK_LIBRARIES)
	if(deps)
		foreach(dep IN LISTS deps)
			_vilo_devkit_walk("${dep}" ${linkOnly})
		endforeach()
	endif()
	get_target_property(values ${item} INTERFACE_LINK_OPTIONS)
	if(values)
		set_property(GLOBAL APPEND PROPERTY _VILO_DEVKIT_LINK ${values})
	endif()
	if(type MATCHES "^(STATIC|SHARED|MODULE|UNKNOWN)_LIBRARY$")
		set_property(GLOBAL APPEND PROPERTY _VILO_DEVKIT_LINK "$<TARGET_LINKER_FILE:${item}>")
	endif()
endfunction()

# Runs once the kit's areas are all configured, so that what they add to "be"
# after this file (SDL2, FreeType, ...) is in kit.mk too.
function(_vilo_devkit_write_kit_mk)
	set_property(GLOBAL PROPERTY _VILO_DEVKIT_SEEN "")
	_vilo_devkit_walk(be FALSE)
	foreach(name INCLUDES DEFINES OPTIONS LINK)
		get_property(${name} GLOBAL PROPERTY _VILO_DEVKIT_${name})
	endforeach()
	list(REVERSE LINK)

	# Code built with the sanitizers of this build links only with them.
	get_directory_property(compileOptions DIRECTORY ${CMAKE_SOURCE_DIR} COMPILE_OPTIONS)
	get_directory_property(linkOptions DIRECTORY ${CMAKE_SOURCE_DIR} LINK_OPTIONS)
	list(FILTER compileOptions INCLUDE REGEX "^-f(no-)?sanitize|^-fno-omit-frame-pointer$")
	list(FILTER linkOptions INCLUDE REGEX "^-f(no-)?sanitize")
	list(APPEND OPTIONS ${compileOptions})

	set(std ${CMAKE_CXX_STANDARD})
	if(NOT std)
		set(std 17)
	endif()
	string(JOIN " " includes ${INCLUDES})
	list(TRANSFORM DEFINES PREPEND "-D")
	string(JOIN " " defines ${DEFINES})
	string(JOIN " " options ${OPTIONS})
	list(TRANSFORM LINK REPLACE "^\\$<TARGET_LINKER_FILE:be>$" "${VILO_DEVKIT_LIBRARY}")
	string(JOIN " " link ${LINK})
	string(JOIN " " linkOptions ${linkOptions})
	file(GENERATE OUTPUT ${VILO_DEVKIT_DIR}/kit.mk CONTENT
"# The kit of this build tree, as the makefile-engine uses it. Written by CMake.
VILO_KIT_CXX := ${CMAKE_CXX_COMPILER}
VILO_KIT_CC := ${CMAKE_C_COMPILER}
VILO_KIT_CXX_STANDARD := -std=gnu++${std}
VILO_KIT_INCLUDE_DIRS := ${includes}
VILO_KIT_DEFINES := ${defines}
VILO_KIT_COMPILE_OPTIONS := ${options}
VILO_KIT_LIBRARY := ${VILO_DEVKIT_LIBRARY}
VILO_KIT_DEBUG_LIBRARY := $<TARGET_FILE:be>
VILO_KIT_LINK := ${link}
VILO_KIT_LINK_OPTIONS := ${linkOptions}
VILO_KIT_LINKER := ${VILO_DEVKIT_LINKER}
")

	# pkg-config splits its fields at blanks: a blank inside a path is escaped.
	foreach(name INCLUDES DEFINES OPTIONS LINK linkOptions)
		list(TRANSFORM ${name} REPLACE " " "\\\\ ")
	endforeach()
	list(TRANSFORM INCLUDES PREPEND "-I")
	string(JOIN " " cflags ${INCLUDES} ${DEFINES} ${OPTIONS})
	string(JOIN " " libs ${linkOptions} ${LINK})
	file(GENERATE OUTPUT ${VILO_DEVKIT_DIR}/lib/pkgconfig/vilo-kit.pc CONTENT
"# The kit of this build tree, for pkg-config. Written by CMake.
Name: vilo-kit
Description: The Be API on Linux: the headers and library of VILO's kit
Version: ${PROJECT_VERSION}
Cflags: ${cflags}
Libs: ${libs}
")
endfunction()

# At the end of this folder, where the imported targets that the areas found
# (which are local to it) are still visible.
cmake_language(DEFER CALL _vilo_devkit_write_kit_mk)

vilo_add_test(test_devkit
	SOURCES
		${CMAKE_CURRENT_LIST_DIR}/tests/DevKitTest.cpp
	LIBS vilo_devkit)
if(TARGET test_devkit)
	add_dependencies(test_devkit devkit)
endif()

# xres, the platform's tool that puts resources into a file; the engine runs it on RSRCS.
add_executable(xres ${CMAKE_CURRENT_LIST_DIR}/xres.cpp)
target_link_libraries(xres PRIVATE be)
set_target_properties(xres PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VILO_DEVKIT_BIN_DIR})
add_dependencies(devkit xres)
