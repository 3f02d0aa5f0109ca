import { describe, expect, it } from 'vitest';
import { fixtureDocument, frame, layer } from '../core/document/documentFixtures';
import { defaultRecipeForm, recipeFormOf, recipePlaceholderName, recipePreview, recipeValueOf, type RecipeForm } from './exportRecipeForm';

const form = (patch: Partial<RecipeForm>): RecipeForm => ({ ...defaultRecipeForm, ...patch });
const tagged = fixtureDocument({
  layers: [layer('body'), layer('shadow')],
  frames: [frame('f1'), frame('f2'), frame('f3')],
  tags: [
    { id: 'tag-1', name: 'run', fromFrameId: 'f1', toFrameId: 'f2', direction: 'forward', color: '#ff0000' },
    { id: 'tag-2', name: 'jump', fromFrameId: 'f3', toFrameId: 'f3', direction: 'forward', color: '#ff0000' },
  ],
});

describe('the recipe placeholder name', () => {
  it.each([
    [{ kind: 'gif', split: 'tags' }, 'gif-tags'],
    [{ kind: 'png', tag: 'run' }, 'png-run'],
    [{ kind: 'sequence', split: 'layers', tag: 'run' }, 'sequence-layers-run'],
    [{ kind: 'gif', split: 'tags', tag: 'run' }, 'gif-tags'],
    [{ kind: 'psd', split: 'tags', tag: 'run' }, 'psd'],
    [{ kind: 'spritesheet' }, 'spritesheet'],
  ] as const)('%o is %s', (patch, expected) => {
    expect(recipePlaceholderName(form(patch))).toBe(expected);
  });
});

describe('the recipe the fields describe', () => {
  it('gives only what applies to the kind, trimmed, the placeholder standing for a blank name', () => {
    expect(recipeValueOf(form({ name: '  ', kind: 'png', tag: 'run', scale: 2, dir: ' out ', template: ' ' }))).toEqual({
      name: 'png-run',
      kind: 'png',
      tag: 'run',
      split: 'none',
      scale: 2,
      dir: 'out',
    });
    expect(recipeValueOf(form({ name: 'layers', kind: 'psd', tag: 'run', split: 'tags', scale: 4, psdFrames: 'groups' }))).toEqual({
      name: 'layers',
      kind: 'psd',
      psdFrames: 'groups',
    });
    expect(recipeValueOf(form({ kind: 'spritesheet', split: 'tags', tag: 'run', writeJson: false }))).toMatchObject({
      split: 'tags',
      writeJson: false,
    });
  });

  it('keeps what a loaded recipe holds beyond the fields, so a run of it changes nothing of it', () => {
    const saved = { name: 'sheet', kind: 'spritesheet' as const, sheet: { layout: 'hstrip' as const, spacing: 1 as const }, scale: 2 as const };
    const preview = recipePreview(tagged, recipeFormOf(saved), 'hero');
    expect(preview.ok && preview.recipe).toEqual(saved);
  });

  it('plans the files, or says why it cannot', () => {
    const planned = recipePreview(tagged, form({ kind: 'gif', split: 'tags' }), 'hero');
    expect(planned.ok && planned.plan.entries.map((entry) => entry.path)).toEqual(['hero_run.gif', 'hero_jump.gif']);
    const refused = recipePreview(tagged, form({ template: '{title}/x' }), 'hero');
    expect(refused).toEqual({ ok: false, error: "template must not contain '/' (use dir for subfolders)" });
    const twins = fixtureDocument({ layers: [layer('a', { name: 'arm' }), layer('b', { name: 'arm' })] });
    const colliding = recipePreview(twins, form({ kind: 'png', split: 'layers' }), 'hero');
    expect(colliding.ok && colliding.plan.collision).toBe('hero_arm.png');
  });
});
