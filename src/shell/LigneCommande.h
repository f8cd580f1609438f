#pragma once

class Messages;
class Questions;
class Progression;
class ServicesCodes;

// Runs the mode named by the first word of the command line; the exit status of the program:
// 0 when the work was done (for "INI": the result was written).
int ExecuterLigneCommande(Messages& messages, Questions& questions, Progression& progression,
                          ServicesCodes& services);
