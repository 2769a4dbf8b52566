# Plays level 1's free moves as a player does, from what the game draws: the
# game is run up to a moment, its last frame read (the candies in each cell,
# the targets' ticks), a drag that makes a run of the targets' colours
# chosen, and the game run again with that drag added. For the first-win test
# when the drags it keeps no longer win on its seed (the refills changed).
#   board_player.py GAME OUT_DIR SCRIPT SEED START
# SCRIPT is the input up to the free moves (the menus and the taught steps),
# START the second the board is at rest after it. Prints the drags found, one
# "seconds x1 y1 x2 y2" (cells) a line, then "dialog SECONDS": when the win
# dialog stands. drag_lines() is the script's lines of one drag, for the
# test's kept drags too.
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from frame_pixels import Frame

W = H = 9
# The candies' colours at a cell's centre; '.' an empty cell, ' ' no cell.
COLOURS = {'G': (103, 209, 119), 'B': (96, 167, 255), 'R': (255, 111, 125), 'Y': (253, 213, 93),
           'N': (178, 128, 90), '.': (178, 189, 228), ' ': (40, 24, 56)}
TARGETS = 'BY'


def drag_lines(t, x1, y1, x2, y2):
    """A drag as a finger makes it: down on the first cell, through the edge
    between the two, onto the second, and up a little later. Cell (0, 0) is
    the bottom-left one, centred on (32, 150) in script positions (y up),
    52 pixels a cell."""
    a, b = (32 + 52 * x1, 150 + 52 * y1), (32 + 52 * x2, 150 + 52 * y2)
    mid = ((a[0] + b[0]) // 2, (a[1] + b[1]) // 2)
    return ['%.2f press %d %d' % (t, *a), '%.2f move %d %d' % (t + 0.05, *mid),
            '%.2f move %d %d' % (t + 0.10, *b), '%.2f release %d %d' % (t + 0.50, *b)]


def run(game, out, base, seed, drags, seconds, every=None):
    """Runs the game to `seconds`; saves its last frame as player.png and,
    without `every`, the frame half a second before as player_before.png."""
    script = os.path.join(out, 'player.txt')
    with open(script, 'w') as f:
        f.write(open(base).read())
        for d in drags:
            f.write('\n'.join(drag_lines(*d)) + '\n')
    data, shots = os.path.join(out, 'player_data'), os.path.join(out, 'player_shots')
    subprocess.run(['rm', '-rf', data, shots])
    frames = int(round(seconds * 60))
    subprocess.run([game, '--no-draw', '--seed', seed, '--frames', str(frames), '--data-dir', data, '--script', script,
                    '--screenshot', os.path.join(out, 'player.png'), '--screenshot-every', str(every or frames - 30), shots],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    if not every:
        os.replace(os.path.join(shots, 'frame_%06d.png' % (frames - 30)), os.path.join(out, 'player_before.png'))


def read_board(frame):
    board = {}
    for y in range(H):
        for x in range(W):
            c = frame.mean(32 + 52 * x, 650 - 52 * y, 6)
            kind = min(COLOURS, key=lambda k: sum((a - b) ** 2 for a, b in zip(c, COLOURS[k])))
            close = sum((a - b) ** 2 for a, b in zip(c, COLOURS[kind])) < 1500
            board[(x, y)] = kind if close else '?'
    return board


def targets_met(frame):
    tick = lambda c: c[1] - c[0] > 35 and c[1] - c[2] > 25
    return all(tick(frame.mean(x, 160, 2)) for x in (217, 263))


def runs_after(board, a, b):
    board = dict(board)
    board[a], board[b] = board[b], board[a]
    cleared = set()
    for (x, y) in (a, b):
        kind = board[(x, y)]
        for dx, dy in ((1, 0), (0, 1)):
            line = [(x, y)]
            for s in (1, -1):
                k = 1
                while board.get((x + s * k * dx, y + s * k * dy)) == kind:
                    line.append((x + s * k * dx, y + s * k * dy))
                    k += 1
            if len(line) >= 3:
                cleared |= set(line)
    return [board[c] for c in cleared]


def best_drag(board):
    best = None
    for (x, y), kind in board.items():
        for o in ((x + 1, y), (x, y + 1)):
            if kind in '. ?' or board.get(o, ' ') in '. ?':
                continue
            cleared = runs_after(board, (x, y), o)
            if not cleared:
                continue
            rank = (sum(k in TARGETS for k in cleared), len(cleared), -y)
            if best is None or rank > best[0]:
                best = (rank, (x, y), o)
    return best


def main():
    game, out, base, seed, start = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], float(sys.argv[5])
    game_run = (game, out, base, seed)
    drags, t = [], start
    for _ in range(60):
        run(*game_run, drags, t)
        frame = Frame(os.path.join(out, 'player.png'))
        if targets_met(frame):
            break
        board = read_board(frame)
        # At rest: the same board half a second before. A cell read as no
        # candy then (a special of its own look) is left alone.
        found = best_drag(board) if board == read_board(Frame(os.path.join(out, 'player_before.png'))) else None
        if not found:  # still moving, or a run's praise over the board
            t += 1
            continue
        _, a, b = found
        drags.append((t + 0.5, *a, *b))
        t += 4.5
    else:
        sys.exit('the level was not won by reading the board')

    # The win dialog: its ribbon and its blue Map button stand still.
    run(*game_run, drags, t + 30, every=60)
    dialog = None
    for n in range(int(t) + 8, int(t) + 30):
        f = Frame(os.path.join(out, 'player_shots', 'frame_%06d.png' % (n * 60)))
        r, g, b = f.mean(100, 624, 2)
        if b > 200 and r < 100 and f.mean(120, 150, 2)[0] > 190:
            dialog = n + 1  # a second later, past its grow-in
            break
    if dialog is None:
        sys.exit('no win dialog after the targets were met')
    for d in drags:
        print('%.2f %d %d %d %d' % d)
    print('dialog %d' % dialog)


if __name__ == '__main__':
    main()
