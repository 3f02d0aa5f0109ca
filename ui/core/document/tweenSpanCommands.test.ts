import { describe, expect, it } from 'vitest';
import { fixtureDocument } from './documentFixtures';
import { addTweenSpanCommand, removeTweenSpanCommand, updateTweenSpanCommand } from './tweenSpanCommands';
import type { TweenSpan } from './tweenSpan';

function span(id: string, easing: TweenSpan['easing'] = 'linear'): TweenSpan {
  const wave = { axis: 'x' as const, amplitude: 1, wavelength: 4, cycles: 1 };
  return { id, layerId: 'L', fromFrameId: 'f1', toFrameId: 'f2', easing, wave };
}

describe('tween span commands', () => {
  it('add, remove and update the very records they hold', () => {
    const document = fixtureDocument({ tweens: [span('s0')] });
    const added = span('s1');
    const add = addTweenSpanCommand(added);
    add.do(document);
    expect(document.tweens[1]).toBe(added);

    const first = document.tweens[0];
    const remove = removeTweenSpanCommand(first, 0);
    remove.do(document);
    expect(document.tweens).toEqual([added]);
    remove.undo(document);
    expect(document.tweens[0]).toBe(first);

    const eased = span('s1', 'easeIn');
    const update = updateTweenSpanCommand('s1', added, eased);
    update.do(document);
    expect(document.tweens[1]).toBe(eased);
    update.undo(document);
    add.undo(document);
    expect(document.tweens).toEqual([first]);
  });
});
