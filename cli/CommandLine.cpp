#include "cli/CommandLine.h"

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "flight/Errors.h"

namespace {

using namespace cli;

// The error box's text: a full stop is added when the message ends in a
// character that sorts after ".".
std::string ErrorText(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

} // namespace

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") {
            out << CommandLineHelp();
            return kExitOk;
        }
    try {
        if (args.empty())
            throw EArgument("A command is required: flight, fleetsave or calc (see --help)");
        const std::string& name = args[0];
        std::string output;
        if (name == "flight")
            output = Flight(TArguments(cmFlight, name, args));
        else if (name == "fleetsave")
            output = FleetSave(TArguments(cmFleetSave, name, args));
        else if (name == "calc")
            output = Calc(TArguments(cmCalc, name, args));
        else
            throw EArgument("Unknown command " + QuotedText(name) + " (flight, fleetsave or calc)");
        out << output;
        return kExitOk;
    } catch (const EArgument& e) {
        err << e.what() << "\n";
        return kExitArguments;
    } catch (const EKestrovia& e) {
        err << ErrorText(e.what()) << "\n";
        return kExitComputation;
    }
}
