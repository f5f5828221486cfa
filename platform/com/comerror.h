// HRESULT codes of the COM layer that platform/base/winerror.h does not
// define (safe arrays, interface strings, self-registration, class objects).
#pragma once

#include "platform/base/winerror.h"

#define CO_E_IIDSTRING static_cast<HRESULT>(0x800401F4L)
#define CO_E_OBJNOTCONNECTED static_cast<HRESULT>(0x800401FDL)
#define CO_E_ALREADYINITIALIZED static_cast<HRESULT>(0x800401F1L)
#define CLASS_E_NOTLICENSED static_cast<HRESULT>(0x80040112L)
#define DISP_E_ARRAYISLOCKED static_cast<HRESULT>(0x8002000DL)
#define DISP_E_NOTACOLLECTION static_cast<HRESULT>(0x80020011L)
#define SELFREG_E_TYPELIB static_cast<HRESULT>(0x80040200L)
#define TYPE_E_LIBNOTREGISTERED static_cast<HRESULT>(0x8002801DL)
#define E_BOUNDS static_cast<HRESULT>(0x8000000BL)
