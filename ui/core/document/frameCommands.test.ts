import { describe, expect, it } from 'vitest';
import { celKey } from './cel';
import { cel, fixtureDocument, frame, layer } from './documentFixtures';
import {
  addFrameCommand,
  addFramesCommand,
  deleteFrameCommand,
  moveFrameCommand,
  moveFramesCommand,
} from './frameCommands';

const ids = (records: { id: string }[]) => records.map((record) => record.id);

function framesABCD() {
  return fixtureDocument({ layers: [layer('L')], frames: ['A', 'B', 'C', 'D'].map((id) => frame(id)) });
}

describe('frame moves', () => {
  it.each([
    ['moveFramesCommand(0, 2, 1)', moveFramesCommand(0, 2, 1), ['C', 'A', 'B', 'D']],
    ['moveFramesCommand(2, 2, 0)', moveFramesCommand(2, 2, 0), ['C', 'D', 'A', 'B']],
    ['moveFrameCommand(0, 3)', moveFrameCommand(0, 3), ['B', 'C', 'D', 'A']],
    ['moveFrameCommand(3, 1)', moveFrameCommand(3, 1), ['A', 'D', 'B', 'C']],
  ])('%s moves the block and undo restores A B C D', (_, command, expected) => {
    const document = framesABCD();
    command.do(document);
    expect(ids(document.frames)).toEqual(expected);
    command.undo(document);
    expect(ids(document.frames)).toEqual(['A', 'B', 'C', 'D']);
    command.do(document);
    expect(ids(document.frames)).toEqual(expected);
  });

  it.each([
    ['a block that runs past the end', moveFramesCommand(3, 2, 0), ['D', 'A', 'B', 'C']],
    ['a start past the end', moveFramesCommand(6, 1, 0), ['A', 'B', 'C', 'D']],
    ['a negative start', moveFrameCommand(-1, 0), ['A', 'B', 'C', 'D']],
  ])('moves only the frames that are there for %s, and undo puts them back', (_, command, expected) => {
    const document = framesABCD();
    command.do(document);
    expect(ids(document.frames)).toEqual(expected);
    command.undo(document);
    expect(ids(document.frames)).toEqual(['A', 'B', 'C', 'D']);
  });
});

describe('frame insertion and deletion', () => {
  it('adds frames with their cels; undo removes them and every cel of those frames', () => {
    const document = framesABCD();
    const command = addFramesCommand([frame('X'), frame('Y')], [cel('L', 'X', new Uint8Array(4))], 2);
    command.do(document);
    expect(ids(document.frames)).toEqual(['A', 'B', 'X', 'Y', 'C', 'D']);
    document.cels.set(celKey('L', 'Y'), cel('L', 'Y', new Uint8Array(4)));
    command.undo(document);
    expect(ids(document.frames)).toEqual(['A', 'B', 'C', 'D']);
    expect(document.cels.size).toBe(0);
  });

  it('adds one frame and deletes one with its cels, putting it back at its index', () => {
    const document = framesABCD();
    const added = frame('N');
    addFrameCommand(added, [], 4).do(document);
    expect(ids(document.frames)).toEqual(['A', 'B', 'C', 'D', 'N']);
    const bCel = cel('L', 'B', Uint8Array.of(3, 0, 0, 0));
    document.cels.set(celKey('L', 'B'), bCel);
    const b = document.frames[1];
    const command = deleteFrameCommand(b, 1, [bCel]);
    command.do(document);
    expect(ids(document.frames)).toEqual(['A', 'C', 'D', 'N']);
    expect(document.cels.size).toBe(0);
    command.undo(document);
    expect(document.frames[1]).toEqual(frame('B'));
    expect(document.cels.get(celKey('L', 'B'))).toBe(bCel);
  });
});
