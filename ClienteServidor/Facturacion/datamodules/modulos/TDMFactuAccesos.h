// Inside class TDMFactu: access rights and status bar.
public:
    // Whether the profile (a name such as "Jefe Tienda", any case) may use the named option
    // (exact name). The empty option is always allowed; an unknown option never is.
    bool TieneAcceso(const QString& Perfil, const QString& Opcion) const;
    // The panel texts of a screen's status bar: 1 the date and time, 3 the profile, 5 the user's
    // name; the others are the screen's own labels and are left alone. A shorter list grows to six.
    void PintaBarraEstado(QStringList& Barra) const;
