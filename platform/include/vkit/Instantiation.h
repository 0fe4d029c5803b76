/*
 * The kit's side of instantiate_object(): classes of the kit whose Instantiate() must be
 * found even when nothing else in the program refers to them are registered here by name.
 * Everything else is looked up by its symbol in the program and the libraries it has loaded.
 */
#ifndef _VKIT_INSTANTIATION_H
#define _VKIT_INSTANTIATION_H

#include <Archivable.h>
#include <ClassInfo.h>

namespace vkit {

// Registers (or, with NULL, forgets) the Instantiate() of a class.
void RegisterInstantiationFunc(const char* className, instantiation_func function);

} // namespace vkit

#endif /* _VKIT_INSTANTIATION_H */
