// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fontconfiguration.h"

// Without threads (a page's program has one) the main thread makes each
// fallback list when it first needs it.
FallbackFacesReader::FallbackFacesReader(const QList<QFont>&)
{
}

FallbackFacesReader::~FallbackFacesReader() = default;
