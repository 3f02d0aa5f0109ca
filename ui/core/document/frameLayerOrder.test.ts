import { describe, expect, it } from 'vitest';
import { fixtureDocument, frame, layer } from './documentFixtures';
import {
  frameLayerOrder,
  hasFrameLayerOrders,
  layerOrderRuleFrame,
  layersInFrameOrder,
  withFrameLayerOrder,
} from './frameLayerOrder';

const ids = (layers: { id: string }[]) => layers.map((entry) => entry.id);

function documentWithDeclarations() {
  return fixtureDocument({
    layers: ['A', 'B', 'C'].map((id) => layer(id)),
    frames: [frame('f1'), frame('f2', ['C', 'B', 'A']), frame('f3'), frame('f4', ['B', 'A', 'C'])],
  });
}

describe('per-frame layer order', () => {
  it('lets each declaration rule its frame and the later ones up to the next declaration', () => {
    const document = documentWithDeclarations();
    expect(layerOrderRuleFrame(document, 'f1')).toBeNull();
    expect(layerOrderRuleFrame(document, 'f3')?.id).toBe('f2');
    expect(layerOrderRuleFrame(document, 'f4')?.id).toBe('f4');
    expect(layerOrderRuleFrame(document, 'gone')).toBeNull();
    expect(frameLayerOrder(document, 'f3')).toEqual(['C', 'B', 'A']);
    expect(frameLayerOrder(document, 'f1')).toBeNull();
    expect(ids(layersInFrameOrder(document, 'f1'))).toEqual(['A', 'B', 'C']);
    expect(ids(layersInFrameOrder(document, 'f3'))).toEqual(['C', 'B', 'A']);
    expect(ids(layersInFrameOrder(document, 'f4'))).toEqual(['B', 'A', 'C']);
  });

  it('gives the document itself for a frame its order leaves unchanged, else a shallow copy', () => {
    const document = documentWithDeclarations();
    expect(withFrameLayerOrder(document, 'f1')).toBe(document);
    const restacked = withFrameLayerOrder(document, 'f2');
    expect(restacked).not.toBe(document);
    expect(ids(restacked.layers)).toEqual(['C', 'B', 'A']);
    expect(restacked.frames).toBe(document.frames);
    expect(restacked.cels).toBe(document.cels);
    expect(ids(document.layers)).toEqual(['A', 'B', 'C']);
  });

  it('tells whether any frame declares an order', () => {
    expect(hasFrameLayerOrders(documentWithDeclarations())).toBe(true);
    expect(hasFrameLayerOrders(fixtureDocument())).toBe(false);
  });
});
