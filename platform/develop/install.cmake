# The kit as an installed development kit, for programs built with make,
# CMake, Meson, pkg-config or by hand. Below the install prefix:
#
#   include/vilo/be/<kit>/*.h, include/vilo/vkit/*.h   the headers
#   lib/libbe.a                                        the library
#   lib/pkgconfig/vilo-kit.pc                          pkg-config --cflags --libs vilo-kit
#   lib/cmake/vilo-kit/                                find_package(vilo-kit): vilo-kit::be
#   libexec/vilo/kit/                                  bin/make, etc/makefile-engine,
#                                                      etc/project.mk, kit.mk
#   bin/vilo-make                                      a link to kit/bin/make
#
# (lib is CMAKE_INSTALL_LIBDIR, lib/<multiarch> in the Debian package, include
# CMAKE_INSTALL_INCLUDEDIR, libexec CMAKE_INSTALL_LIBEXECDIR.) Every file
# but vilo-kit.pc finds the others from where it lies itself, so the tree may
# be moved; vilo-kit.pc names the prefix it was installed to.

include(CMakePackageConfigHelpers)

# The installed workbench's own folder (UserFolder.h) with the kit folder in it.
set(VILO_INSTALL_APPDIR ${CMAKE_INSTALL_LIBEXECDIR}/vilo CACHE INTERNAL "")
set(VILO_INSTALL_KITDIR ${VILO_INSTALL_APPDIR}/kit)
set(VILO_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/vilo)
set(VILO_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/vilo-kit)

# Links between installed files, made at install time with a path relative
# to the link's own folder.
function(vilo_install_link link target)
	file(RELATIVE_PATH relative /prefix/${link}/.. /prefix/${target})
	get_filename_component(folder ${link} DIRECTORY)
	install(CODE "
		set(_link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${link}\")
		file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${folder}\")
		file(REMOVE \"\${_link}\")
		message(STATUS \"Installing: \${_link} -> ${relative}\")
		file(CREATE_LINK \"${relative}\" \"\${_link}\" SYMBOLIC)
		list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${CMAKE_INSTALL_PREFIX}/${link}\")")
endfunction()

# A shared library named by its development link (libSDL2.so) as the file of
# its soname (libSDL2-2.0.so.0), which the library's run-time package holds:
# programs built with the installed kit need no development packages.
function(_vilo_runtime_library path result)
	set(${result} ${path} PARENT_SCOPE)
	if(NOT path MATCHES "\\.so$" OR NOT CMAKE_OBJDUMP)
		return()
	endif()
	execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${path} OUTPUT_VARIABLE dump
		ERROR_QUIET RESULT_VARIABLE failed)
	if(NOT failed AND dump MATCHES "SONAME +([^ \n]+)")
		get_filename_component(folder ${path} DIRECTORY)
		if(EXISTS ${folder}/${CMAKE_MATCH_1})
			set(${result} ${folder}/${CMAKE_MATCH_1} PARENT_SCOPE)
		endif()
	endif()
endfunction()

# The file of an imported library target.
function(_vilo_imported_file target result)
	set(file)
	foreach(property IMPORTED_LOCATION IMPORTED_LOCATION_RELEASE IMPORTED_LOCATION_NOCONFIG)
		get_target_property(file ${target} ${property})
		if(file)
			break()
		endif()
	endforeach()
	if(NOT file)
		get_target_property(configs ${target} IMPORTED_CONFIGURATIONS)
		foreach(config IN LISTS configs)
			get_target_property(file ${target} IMPORTED_LOCATION_${config})
			if(file)
				break()
			endif()
		endforeach()
	endif()
	set(${result} "${file}" PARENT_SCOPE)
	if(NOT file)
		set(${result} "" PARENT_SCOPE)
	endif()
endfunction()

install(DIRECTORY ${VILO_KIT_HEADER_ROOT}/ DESTINATION ${VILO_INSTALL_INCLUDEDIR}
	FILES_MATCHING PATTERN "*.h" PATTERN tests EXCLUDE)
install(TARGETS be ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
# The kit folder as the build lays it out, with its own kit.mk instead of the build tree's and
# without the build tree's pkg-config file (lib/), installed as the prefix's below.
install(DIRECTORY ${VILO_DEVKIT_DIR}/ DESTINATION ${VILO_INSTALL_KITDIR} USE_SOURCE_PERMISSIONS
	PATTERN kit.mk EXCLUDE REGEX "/lib(/.*)?$" EXCLUDE)
vilo_install_link(${CMAKE_INSTALL_BINDIR}/vilo-make ${VILO_INSTALL_KITDIR}/bin/make)

# What a program built with the kit needs besides the headers and libbe.a, as
# the kit's target in this build says (see kit.cmake), written once every
# area has added its libraries.
function(_vilo_write_installed_kit)
	foreach(name SEEN INCLUDES DEFINES OPTIONS LINK)
		set_property(GLOBAL PROPERTY _VILO_DEVKIT_${name} "")
	endforeach()
	_vilo_devkit_walk(be FALSE)
	foreach(name DEFINES OPTIONS LINK)
		get_property(${name} GLOBAL PROPERTY _VILO_DEVKIT_${name})
	endforeach()
	list(REVERSE LINK)
	set(libraries)
	foreach(item IN LISTS LINK)
		if(item MATCHES "^\\$<TARGET_LINKER_FILE:(.+)>$")
			if(CMAKE_MATCH_1 STREQUAL "be")
				continue() # the kit's own library, named on its own below
			endif()
			_vilo_imported_file(${CMAKE_MATCH_1} item)
		endif()
		if(item STREQUAL "" OR item MATCHES "^\\$<")
			message(WARNING "install: ${item} is left out of the installed kit's libraries")
			continue()
		endif()
		_vilo_runtime_library("${item}" item)
		list(APPEND libraries "${item}")
	endforeach()
	list(REMOVE_DUPLICATES libraries)
	list(REMOVE_DUPLICATES OPTIONS)
	list(TRANSFORM DEFINES PREPEND "-D")

	set(headers)
	foreach(kit ${VILO_KIT_HEADER_KITS})
		list(APPEND headers be/${kit})
	endforeach()
	list(APPEND headers be .)

	# kit.mk, for the makefile-engine: the prefix is found from kit.mk's own place.
	file(RELATIVE_PATH up /prefix/${VILO_INSTALL_KITDIR} /prefix)
	list(TRANSFORM headers PREPEND "$(VILO_KIT_PREFIX)/${VILO_INSTALL_INCLUDEDIR}/"
		OUTPUT_VARIABLE includes)
	list(TRANSFORM includes REPLACE "/\\.$" "")
	string(JOIN " " includes ${includes})
	string(JOIN " " defines ${DEFINES})
	string(JOIN " " options ${OPTIONS})
	string(JOIN " " link ${libraries})
	get_filename_component(cxx ${CMAKE_CXX_COMPILER} NAME)
	get_filename_component(cc ${CMAKE_C_COMPILER} NAME)
	file(WRITE ${CMAKE_BINARY_DIR}/install/kit.mk
"# The installed kit, as the makefile-engine uses it. Written by CMake.
VILO_KIT_PREFIX := $(abspath $(dir $(lastword $(MAKEFILE_LIST)))${up})
VILO_KIT_CXX := ${cxx}
VILO_KIT_CC := ${cc}
VILO_KIT_CXX_STANDARD := -std=gnu++17
VILO_KIT_INCLUDE_DIRS := ${includes}
VILO_KIT_DEFINES := ${defines}
VILO_KIT_COMPILE_OPTIONS := ${options}
VILO_KIT_LIBRARY := $(VILO_KIT_PREFIX)/${CMAKE_INSTALL_LIBDIR}/libbe.a
VILO_KIT_LINK := $(VILO_KIT_LIBRARY) ${link}
VILO_KIT_LINK_OPTIONS :=
VILO_KIT_LINKER := ${VILO_DEVKIT_LINKER}
")
	install(FILES ${CMAKE_BINARY_DIR}/install/kit.mk DESTINATION ${VILO_INSTALL_KITDIR})

	# vilo-kit.pc, the build tree's (kit.cmake) for the installed kit, with the prefix filled
	# in at install time.
	list(TRANSFORM headers PREPEND "-I\${includedir}/" OUTPUT_VARIABLE cflags)
	list(TRANSFORM cflags REPLACE "/\\.$" "")
	list(APPEND cflags ${DEFINES} ${OPTIONS})
	string(JOIN " " VILO_PC_CFLAGS ${cflags})
	string(JOIN " " VILO_PC_LIBS ${libraries})
	set(VILO_PC_PREFIX "@VILO_PC_PREFIX@")
	configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/vilo-kit.pc.in
		${CMAKE_BINARY_DIR}/install/vilo-kit.pc.in @ONLY)
	install(CODE "
		get_filename_component(_prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
		# pkg-config splits its fields at blanks: a blank in the prefix is escaped.
		string(REPLACE \" \" \"\\\\ \" VILO_PC_PREFIX \"\${_prefix}\")
		set(_pc \"\$ENV{DESTDIR}\${_prefix}/${CMAKE_INSTALL_LIBDIR}/pkgconfig/vilo-kit.pc\")
		message(STATUS \"Installing: \${_pc}\")
		configure_file(\"${CMAKE_BINARY_DIR}/install/vilo-kit.pc.in\" \"\${_pc}\" @ONLY)
		list(APPEND CMAKE_INSTALL_MANIFEST_FILES
			\"\${_prefix}/${CMAKE_INSTALL_LIBDIR}/pkgconfig/vilo-kit.pc\")")

	# The CMake package: vilo-kit::be, an imported static library with its headers and libraries.
	file(RELATIVE_PATH up /prefix/${VILO_INSTALL_CMAKEDIR} /prefix)
	list(TRANSFORM headers PREPEND "\${_be_prefix}/${VILO_INSTALL_INCLUDEDIR}/"
		OUTPUT_VARIABLE includes)
	list(TRANSFORM includes REPLACE "/\\.$" "")
	set(VILO_CONFIG_PREFIX_UP ${up})
	set(VILO_CONFIG_LIBRARY "\${_be_prefix}/${CMAKE_INSTALL_LIBDIR}/libbe.a")
	set(VILO_CONFIG_INCLUDES "${includes}")
	set(VILO_CONFIG_DEFINES "${DEFINES}")
	list(TRANSFORM VILO_CONFIG_DEFINES REPLACE "^-D" "")
	set(VILO_CONFIG_OPTIONS "${OPTIONS}")
	set(VILO_CONFIG_LIBRARIES "Threads::Threads;${libraries}")
	configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/vilo-kit-config.cmake.in
		${CMAKE_BINARY_DIR}/install/vilo-kit-config.cmake @ONLY)
	write_basic_package_version_file(${CMAKE_BINARY_DIR}/install/vilo-kit-config-version.cmake
		VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
	install(FILES ${CMAKE_BINARY_DIR}/install/vilo-kit-config.cmake
		${CMAKE_BINARY_DIR}/install/vilo-kit-config-version.cmake
		DESTINATION ${VILO_INSTALL_CMAKEDIR})
endfunction()

cmake_language(DEFER CALL _vilo_write_installed_kit)

