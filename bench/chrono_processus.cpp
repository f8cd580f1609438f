// Times one run of a command as a whole process: prints its wall time in microseconds, its peak
// resident memory in KB and its exit status. With --fenetre the time ends when the command's
// first top-level window is mapped on $DISPLAY: the X server tells it (MapNotify under the root
// window), so no polling step is added to the figure; the command is then ended.
// Usage: chrono_processus [--fenetre] [--delai SECONDS] -- COMMAND [ARG ...]
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

long long MaintenantUs() {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

pid_t Lancer(char** commande) {
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(commande[0], commande);
        perror(commande[0]);
        _exit(127);
    }
    return pid;
}

int Statut(int statut) {
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
}

} // namespace

int main(int argc, char** argv) {
    int fenetre = 0;
    double delai = 60;
    int i = 1;
    for (; i < argc && strcmp(argv[i], "--") != 0; ++i) {
        if (strcmp(argv[i], "--fenetre") == 0)
            fenetre = 1;
        else if (strcmp(argv[i], "--delai") == 0 && i + 1 < argc)
            delai = atof(argv[++i]);
        else
            break;
    }
    if (i >= argc - 1 || strcmp(argv[i], "--") != 0) {
        fprintf(stderr, "usage: %s [--fenetre] [--delai SECONDS] -- COMMAND [ARG ...]\n", argv[0]);
        return 2;
    }
    char** commande = argv + i + 1;
    rusage usage{};
    int statut = 0;

    if (!fenetre) {
        const long long debut = MaintenantUs();
        const pid_t pid = Lancer(commande);
        if (pid < 0 || wait4(pid, &statut, 0, &usage) < 0) return 1;
        printf("%lld %ld %d\n", MaintenantUs() - debut, usage.ru_maxrss, Statut(statut));
        return 0;
    }

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        fprintf(stderr, "no X display\n");
        return 1;
    }
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t masque = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t* erreur =
        xcb_request_check(x, xcb_change_window_attributes_checked(x, racine, XCB_CW_EVENT_MASK, &masque));
    if (erreur) {
        fprintf(stderr, "cannot watch the root window\n");
        return 1;
    }
    const long long debut = MaintenantUs();
    const pid_t pid = Lancer(commande);
    if (pid < 0) return 1;
    long long fin = -1;
    int fini = 0;
    pollfd attente{xcb_get_file_descriptor(x), POLLIN, 0};
    while (fin < 0 && !fini) {
        /* The wake-ups only notice a command that ends without a window, or the time bound. */
        if (poll(&attente, 1, 100) < 0 && errno != EINTR) break;
        xcb_generic_event_t* evenement;
        while (fin < 0 && (evenement = xcb_poll_for_event(x)) != nullptr) {
            if ((evenement->response_type & 0x7f) == XCB_MAP_NOTIFY) fin = MaintenantUs();
            free(evenement);
        }
        if (xcb_connection_has_error(x)) break;
        if (fin < 0 && waitpid(pid, &statut, WNOHANG) == pid) fini = 1;
        if (MaintenantUs() - debut > static_cast<long long>(delai * 1e6)) break;
    }
    if (!fini) {
        kill(pid, SIGTERM);
        wait4(pid, &statut, 0, &usage);
    } else {
        getrusage(RUSAGE_CHILDREN, &usage);
    }
    xcb_disconnect(x);
    if (fin < 0) {
        fprintf(stderr, "no window mapped\n");
        return 1;
    }
    printf("%lld %ld %d\n", fin - debut, usage.ru_maxrss, 0);
    return 0;
}
