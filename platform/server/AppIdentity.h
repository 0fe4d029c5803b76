/* The kit's side of the application's identity (vkit/AppIdentity.h): what a new window's
 * surface is made with. */
#ifndef _VKIT_SERVER_APP_IDENTITY_H
#define _VKIT_SERVER_APP_IDENTITY_H

#include <vkit/AppIdentity.h>

#include "server/DisplayBackend.h"

namespace vkit {

// Fills in the class (from the application's signature, NULL when there is none), the
// instance name (the program's file name) and the icons.
void DescribeApplication(const char* signature, SurfaceSpec* spec);

} // namespace vkit

#endif // _VKIT_SERVER_APP_IDENTITY_H
