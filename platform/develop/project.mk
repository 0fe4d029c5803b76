# Front makefile of the development kit: builds a Be API project in the
# current folder with this kit.
#
#   make -f <devkit>/etc/project.mk [goals and options]
#
# (the kit's bin/make does exactly this). A project's makefile includes the
# platform's engine by its absolute path, /boot/develop/etc/makefile-engine.
# That makefile is read here as text and evaluated with the path replaced by
# the engine beside this file, so neither the project folder nor the makefile
# is touched. A makefile that does not name the engine is simply included.
#
# VILO_PROJECT_MAKEFILES names the project's makefiles (blank-separated);
# when it is empty, GNU make's own choice applies: GNUmakefile, makefile or
# Makefile, the first that exists.

# What the stand-in hands over is for this make only, not for its recipes.
unexport VILO_PROJECT_MAKEFILES _VILO_MAKE_STANDIN

VILO_DEVKIT_ETC := $(patsubst %/,%,$(dir $(abspath $(lastword $(MAKEFILE_LIST)))))

# Where makefiles of each release of the platform find the engine: the first releases'
# folder, $(BUILDHOME) (set to it there), the later releases' folder, and $(DEVEL_DIRECTORY),
# which they set from findpaths (the kit has a findpaths that answers with itself).
VILO_PLATFORM_ENGINES := /boot/develop/etc/makefile-engine \
	$$(BUILDHOME)/etc/makefile-engine $${BUILDHOME}/etc/makefile-engine \
	/boot/system/develop/etc/makefile-engine \
	$$(DEVEL_DIRECTORY)/etc/makefile-engine $${DEVEL_DIRECTORY}/etc/makefile-engine
VILO_OWN_ENGINE := $(VILO_DEVKIT_ETC)/makefile-engine

# The kit's tools (findpaths, make) come first for the makefile's $(shell ...) and for
# recipes that run make again.
export PATH := $(VILO_DEVKIT_ETC)/../bin:$(PATH)

ifeq ($(strip $(VILO_PROJECT_MAKEFILES)),)
VILO_PROJECT_MAKEFILES := $(firstword $(wildcard GNUmakefile makefile Makefile))
endif

# Each engine path of the platform in a text replaced by the kit's own.
_vilo_own_engine = $(if $2,$(call _vilo_own_engine,$(subst $(firstword $2),$(VILO_OWN_ENGINE),$1),$(wordlist 2,$(words $2),$2)),$1)

# $(file <) gives the text as it is; eval parses it once, as include would.
define _vilo_read_makefile
ifeq ($$(wildcard $1),)
$$(error $1: No such file)
endif
_vilo_text := $$(file <$1)
_vilo_own_text := $$(call _vilo_own_engine,$$(_vilo_text),$$(VILO_PLATFORM_ENGINES))
ifneq ($$(_vilo_own_text),$$(_vilo_text))
$$(eval $$(_vilo_own_text))
else
include $1
endif
endef

$(foreach m,$(VILO_PROJECT_MAKEFILES),$(eval $(call _vilo_read_makefile,$(m))))

# While the kit's make copies error output into its standard output (see bin/make), recipes
# run through the kit's recipe shell, which copies theirs; a makefile's own SHELL is kept.
ifeq ($(_VILO_ERRORS_COPY),9)
ifeq ($(SHELL),/bin/sh)
SHELL := $(VILO_DEVKIT_ETC)/../bin/vilo-recipe-shell
endif
endif
