/*
 * Brings up both sign-in services with one call, the games service first.
 */
#include "platform/signin/PlatformInitializer.h"

#include "platform/signin/FirebaseHelper.h"
#include "platform/signin/GooglePlayPlatform.h"

namespace qel {

void PlatformInitializer::Init()
{
    GooglePlayPlatform::Init();
    FirebaseHelper::Instance().Init();
}

} // namespace qel
