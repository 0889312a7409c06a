// Access rights of the user profiles and the status bar of the screens.
#pragma once

#include <QString>
#include <QStringList>

// Reads only the company record (the logged user) and the clock.
class AccesosFactu {
public:
    // Whether the profile (a name such as "Jefe Tienda", any case) may use the named option
    // (exact name). The empty option is always allowed; an unknown option never is.
    bool TieneAcceso(const QString& Perfil, const QString& Opcion) const;
    // The panel texts of a screen's status bar: 1 the date and time, 3 the profile, 5 the user's
    // name; the others are the screen's own labels and are left alone. A shorter list grows to six.
    void PintaBarraEstado(QStringList& Barra) const;
};
