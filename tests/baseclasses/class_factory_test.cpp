#include <functional>

#include "tests/support/loaded_module.h"

namespace {

TEST(ClassFactory, MakesTheModulesTwoClassesAndNoOthers) {
    const LoadedModule module;
    ComPtr<IUnknown> object;
    const auto pages = module.Factory(CLSID_TestRendererAboutPage);
    EXPECT_HR(pages->CreateInstance(nullptr, IID_IPropertyPage, &object), S_OK);
    EXPECT_HR(pages->CreateInstance(nullptr, IID_IBaseFilter, &object), E_NOINTERFACE);
    EXPECT_HR(pages->CreateInstance(nullptr, IID_IUnknown, nullptr), E_POINTER);

    void* out = &out;
    EXPECT_HR(module.Call("DllGetClassObject", &CLSID_FilterGraph, &IID_IUnknown, &out), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
    EXPECT_HR(module.Call("DllGetClassObject", &CLSID_TestRenderer, &IID_IPin, &out), E_NOINTERFACE);
}

TEST(ClassFactory, AnAggregatedFilterCountsAndAnswersThroughItsOwner) {
    const LoadedModule module;
    Fake<IUnknown> owner;
    ComPtr<IUnknown> inner;
    EXPECT_HR(module.Factory()->CreateInstance(&owner, IID_IBaseFilter, &inner), E_NOINTERFACE);
    ASSERT_HR(module.Factory()->CreateInstance(&owner, IID_IUnknown, &inner), S_OK);
    EXPECT_EQ(owner.references, 0);

    for (const IID& riid : {IID_IBaseFilter, IID_IFileSinkFilter, IID_IMediaSeeking, IID_IPersistStream,
                            IID_ITestRendererThumbnail2, IID_IQZV7FilterAbout}) {
        const auto face = Query<IUnknown>(inner, riid);
        EXPECT_EQ(owner.references, 1);
        EXPECT_EQ(QUERY(IUnknown, face).Get(), &owner);
    }
    const auto pin = FreePin(QUERY(IBaseFilter, inner).Get(), PINDIR_INPUT);
    EXPECT_EQ(owner.references, 1);
}

TEST(DllCanUnloadNow, RefusesWhileAnythingThatWasHandedOutLives) {
    const LoadedModule module;
    const auto pin = [&] { return FreePin(module.CreateFilter().Get(), PINDIR_INPUT); };
    const std::function<void(IUnknown**)> makers[] = {
        [&](IUnknown** out) { *out = module.Factory().Detach(); },
        [&](IUnknown** out) { *out = module.CreateFilter().Detach(); },
        [&](IUnknown** out) { *out = pin().Detach(); },
        [&](IUnknown** out) { *out = QUERY(IMediaSeeking, module.CreateFilter()).Detach(); },
        [&](IUnknown** out) { module.CreateFilter()->EnumPins(reinterpret_cast<IEnumPins**>(out)); },
        [&](IUnknown** out) { pin()->EnumMediaTypes(reinterpret_cast<IEnumMediaTypes**>(out)); },
        [&](IUnknown** out) {
            module.Factory(CLSID_TestRendererAboutPage)
                ->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(out));
        },
    };
    for (const auto& make : makers) {
        SCOPED_TRACE(&make - makers);
        ComPtr<IUnknown> object;
        make(&object);
        EXPECT_HR(module.Call("DllCanUnloadNow"), S_FALSE);
        object.Reset();
        EXPECT_HR(module.Call("DllCanUnloadNow"), S_OK);
    }

    module.Factory()->LockServer(TRUE);
    EXPECT_HR(module.Call("DllCanUnloadNow"), S_FALSE);
    module.Factory()->LockServer(FALSE);
    EXPECT_HR(module.Call("DllCanUnloadNow"), S_OK);
}

}  // namespace
