# Applied after main brings GameController: the boot hands over to the flow.
def edit(p, pairs):
    s=open(p).read()
    for a,b in pairs:
        assert a in s, (p,a)
        s=s.replace(a,b,1)
    open(p,'w').write(s)
R='/work/wt/boot/'
edit(R+'src/app/boot/GameLoader.cpp',[
('#include "app/boot/UpdateApplication.h"\n','#include "app/boot/UpdateApplication.h"\n#include "app/flow/GameController.h"\n'),
('''    if (const auto& inMenu = HookStore().isInMainMenu)
        return inMenu();''','''    if (const auto& inMenu = HookStore().isInMainMenu)
        return inMenu();
    if (GameController* flow = GameController::Instance())
        return flow->CurrentState() == GameController::State::MainMenu;'''),
('''    if (const auto& start = HookStore().loadStart)
        start();''','''    if (const auto& start = HookStore().loadStart)
        start();
    else if (GameController* flow = GameController::Instance())
        flow->NotifyLoadStart();'''),
('''        if (const auto& complete = HookStore().loadComplete)
            complete();
        else''','''        if (const auto& complete = HookStore().loadComplete)
            complete();
        else if (GameController* flow = GameController::Instance())
            flow->NotifyLoadComplete();
        else'''),
])
edit(R+'src/app/boot/GameLoader.h',[
('''    // What the loader hands over to, or asks of, the layers above it; set by the host before
    // the loading scene loads. An absent hook does nothing unless said otherwise.''','''    // What the loader hands over to, or asks of, the layers above it; set by the host before
    // the loading scene loads. An absent hook does nothing unless said otherwise. Without the
    // three flow hooks the live GameController is told (NotifyLoadStart, NotifyLoadComplete,
    // its state), when there is one.'''),
])
