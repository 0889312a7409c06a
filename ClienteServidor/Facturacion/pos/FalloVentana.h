// A failed command of a counter window: logged under what it was doing and shown in the system's
// box in the database's own words.
#pragma once

#include <QString>
#include <exception>

// ConQue: the box says first what was being done.
void MuestraFallo(const QString& Que, const std::exception& e, bool ConQue = false);
