/*
 * Run-time class information:
 *   class_name(object)              the name of the object's class ("BButton")
 *   is_instance_of(object, Class)   true when the object's class is Class itself
 *   is_kind_of(object, Class)       true when the object is a Class or derives from it
 *   cast_as(object, Class)          the object as a Class*, or NULL when it is not one
 * object is a pointer to an object of a class with virtual functions.
 */
#ifndef _CLASS_INFO_H
#define _CLASS_INFO_H

#include <BeBuild.h>

#include <typeinfo>

namespace vkit {
// The demangled name of a type ("BView", "ns::MyView"); the text lives as long as the program.
const char* ClassNameOf(const std::type_info& type);
} // namespace vkit

#define class_name(object) (vkit::ClassNameOf(typeid(*(object))))
#define is_instance_of(object, class) (typeid(*(object)) == typeid(class))
#define is_kind_of(object, class) (dynamic_cast<class*>(object) != nullptr)
#define cast_as(object, class) (dynamic_cast<class*>(object))

#endif /* _CLASS_INFO_H */
