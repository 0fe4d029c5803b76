/*
 * BOptionControl: the base of controls that offer a set of options.
 * The class is declared here by name; the kit does not provide it yet.
 */
#ifndef _OPTION_CONTROL_H
#define _OPTION_CONTROL_H

#include <BeBuild.h>
#include <InterfaceDefs.h>
#include <Control.h>

class BOptionControl;

#endif /* _OPTION_CONTROL_H */
