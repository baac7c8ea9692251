#pragma once
// The pool-data unit: records, tables, files, defaults, text helpers, the standings
// calculation and the order of the score table.

#include "pool/berekenen.h"
#include "pool/bestand.h"
#include "pool/datum.h"
#include "pool/poule.h"
#include "pool/records.h"
#include "pool/rennernaam.h"
#include "pool/sorteren.h"
#include "pool/tekst.h"
#include "pool/versie.h"
#include "pool/wachtwoord.h"
