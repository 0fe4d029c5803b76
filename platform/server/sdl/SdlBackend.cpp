#include "server/sdl/SdlBackend.h"

namespace vkit {

DisplayBackend*
create_sdl_backend(status_t* error)
{
	*error = B_UNSUPPORTED;
	return NULL;
}

} // namespace vkit
