// The stock suites: one file per screen or run, each on a company copy.
