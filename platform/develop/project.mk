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
VILO_PLATFORM_ENGINE := /boot/develop/etc/makefile-engine

ifeq ($(strip $(VILO_PROJECT_MAKEFILES)),)
VILO_PROJECT_MAKEFILES := $(firstword $(wildcard GNUmakefile makefile Makefile))
endif

# $(file <) gives the text as it is; eval parses it once, as include would.
define _vilo_read_makefile
ifeq ($$(wildcard $1),)
$$(error $1: No such file)
endif
_vilo_text := $$(file <$1)
ifneq ($$(findstring $$(VILO_PLATFORM_ENGINE),$$(_vilo_text)),)
$$(eval $$(subst $$(VILO_PLATFORM_ENGINE),$$(VILO_DEVKIT_ETC)/makefile-engine,$$(_vilo_text)))
else
include $1
endif
endef

$(foreach m,$(VILO_PROJECT_MAKEFILES),$(eval $(call _vilo_read_makefile,$(m))))
