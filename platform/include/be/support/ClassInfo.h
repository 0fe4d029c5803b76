/*
 * Run-time class information: cast_as(), is_kind_of(), class_name().
 */
#ifndef _CLASS_INFO_H
#define _CLASS_INFO_H

#include <BeBuild.h>

#include <typeinfo>

#endif /* _CLASS_INFO_H */
