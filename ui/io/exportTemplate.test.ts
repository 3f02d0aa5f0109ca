import { describe, expect, it } from 'vitest';
import { fillTemplate, recipeTemplate } from './exportTemplate';

describe('recipeTemplate', () => {
  it.each([
    [{ kind: 'png' }, '{title}_{tag}_{layer}'],
    [{ kind: 'sequence' }, '{title}_{tag}_{layer}_{frame}'],
    [{ kind: 'gif', split: 'tags', template: '{title}' }, '{title}_{tag}'],
    [{ kind: 'png', split: 'layers', template: '{layer}-{title}' }, '{layer}-{title}'],
    [{ kind: 'sequence', split: 'layers', template: 'x' }, 'x_{layer}_{frame}'],
    [{ kind: 'sequence', template: '{frame0}' }, '{frame0}'],
  ] as const)('of %j is %j', (recipe, expected) => {
    expect(recipeTemplate(recipe)).toBe(expected);
  });
});

describe('fillTemplate', () => {
  it.each([
    ['{title}_{tag}_{layer}', { title: 'hero' }, 'hero'],
    ['{title}_{tag}_{layer}', { title: 'hero', tag: 'run/fast', layer: 'Layer 1' }, 'hero_run_fast_Layer 1'],
    ['{title}', { title: 'my--hero' }, 'my-hero'],
    ['{title}', { title: '//' }, 'untitled'],
    ['{frame0}', {}, 'untitled'],
    ['--{title}__-_x', { title: 'a' }, 'a_x'],
    ['{title}-_{tag}', { title: 'a', tag: 'b' }, 'a-b'],
  ])('fills %j with %j as %j', (template, values, expected) => {
    expect(fillTemplate(template, values)).toBe(expected);
  });
});
