// interface_bases.h: the interface each SDK interface derives from, for the
// interfaces that objects of the module (and of its tests) implement
// (BaseInterfaceOf in platform/com/interface_traits.h, which includes this
// file in the Windows build only). The SDK's own declarations carry no such
// name; an interface missing here fails to compile where an object answers it.
#pragma once

#define VANTRY_INTERFACE_BASE(Interface, Base) \
  template <>                                  \
  struct InterfaceBase<Interface> {            \
    using type = Base;                         \
  };

VANTRY_INTERFACE_BASE(IUnknown, void)
VANTRY_INTERFACE_BASE(IDispatch, IUnknown)
VANTRY_INTERFACE_BASE(ISequentialStream, IUnknown)
VANTRY_INTERFACE_BASE(IStream, ISequentialStream)
VANTRY_INTERFACE_BASE(IClassFactory, IUnknown)
VANTRY_INTERFACE_BASE(IActiveScriptSite, IUnknown)
VANTRY_INTERFACE_BASE(IMAPIProp, IUnknown)
VANTRY_INTERFACE_BASE(IDataObject, IUnknown)
VANTRY_INTERFACE_BASE(ISupportErrorInfo, IUnknown)
VANTRY_INTERFACE_BASE(IOleWindow, IUnknown)
VANTRY_INTERFACE_BASE(IOleObject, IUnknown)
VANTRY_INTERFACE_BASE(IOleClientSite, IUnknown)
VANTRY_INTERFACE_BASE(IOleInPlaceSite, IOleWindow)
VANTRY_INTERFACE_BASE(IOleInPlaceObject, IOleWindow)
VANTRY_INTERFACE_BASE(IOleInPlaceActiveObject, IOleWindow)
VANTRY_INTERFACE_BASE(IOleControl, IUnknown)
VANTRY_INTERFACE_BASE(IViewObject, IUnknown)
VANTRY_INTERFACE_BASE(IViewObject2, IViewObject)
VANTRY_INTERFACE_BASE(IViewObjectEx, IViewObject2)
VANTRY_INTERFACE_BASE(IPersist, IUnknown)
VANTRY_INTERFACE_BASE(IPersistStreamInit, IPersist)
VANTRY_INTERFACE_BASE(IPersistStorage, IPersist)
VANTRY_INTERFACE_BASE(IProvideClassInfo, IUnknown)
VANTRY_INTERFACE_BASE(IProvideClassInfo2, IProvideClassInfo)
VANTRY_INTERFACE_BASE(IConnectionPointContainer, IUnknown)

#undef VANTRY_INTERFACE_BASE
