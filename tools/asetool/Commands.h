// The asetool commands. Each takes the arguments after its name and returns the exit status.
#pragma once

int RunCheck(int argc, char** argv);   // check FILE
int RunDump(int argc, char** argv);    // dump FILE
int RunInfo(int argc, char** argv);    // info FILE [--json]
int RunRender(int argc, char** argv);  // render FILE -o OUT.png [--frames N]
int RunFit(int argc, char** argv);  // fit IN.ase OUT.ase [--parts] [--keep-position] [--keep-scale]
                                    // [--keep-axes] [--keep-facing] [--scale-to R]
