/*
 * Tests single cards and the records that describe their moves. Identity and stacking rules work
 * on loose cards made from an id, while questions about place and neighbours need a full game,
 * because a card answers them from the pile that holds it. Move records are filled in by hand,
 * with a from and a to status, and no board is involved. The numbering of ids is the base for the
 * rest, since the later tests find their cards through it.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "Card.h"
#include "CardTransform.h"
#include "KlondikeGame.h"

namespace Dev::Klondike {
namespace {

using Testing::BoardBuilder;

TEST(CardIdentity, ConvertsBetweenIdsRanksAndSuits) {
  struct Case {
    int id;
    int rank;
    Suit suit;
    const char* text;
  };
  // Ids run suit by suit, 13 to a suit: the queen of hearts is 2 * 13 + 12 = 38. The cases 13 and
  // 14 sit on either side of a suit boundary, where plain division by 13 would put the king into
  // the next suit.
  const Case cases[] = {
      {1, 1, Suit::CLUBS, "c1"},     {13, 13, Suit::CLUBS, "c13"},  {14, 1, Suit::DIAMONDS, "d1"},
      {38, 12, Suit::HEARTS, "h12"}, {52, 13, Suit::SPADES, "s13"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Card::ToRank(c.id), c.rank) << c.id;
    EXPECT_EQ(Card::ToSuit(c.id), c.suit) << c.id;
    EXPECT_EQ(Card::ToId(c.suit, c.rank), c.id) << c.id;
    Card card;
    card.Parse(c.id);
    EXPECT_EQ(card.ToString(), c.text);
  }
}

TEST(CardIdentity, CardIdIsComputedWhenNotYetKnown) {
  Card card;
  card.suit = Suit::HEARTS;
  card.rank = 12;
  // Suit and rank were set by hand without Parse, so the id has to be worked out here. The call
  // also stores it, as the next line checks.
  EXPECT_EQ(card.CardId(), 38);
  EXPECT_EQ(card.id, 38);
}

Card Make(int id) {
  Card card;
  card.Parse(id);
  return card;
}

TEST(CardOrder, TableauAndFoundationRules) {
  const Card blackSeven = Make(Card::ToId(Suit::CLUBS, 7));
  const Card redSeven = Make(Card::ToId(Suit::HEARTS, 7));
  const Card redSix = Make(Card::ToId(Suit::DIAMONDS, 6));
  const Card blackSix = Make(Card::ToId(Suit::SPADES, 6));
  const Card king = Make(Card::ToId(Suit::SPADES, 13));
  const Card queen = Make(Card::ToId(Suit::SPADES, 12));
  const Card aceDiamonds = Make(Card::ToId(Suit::DIAMONDS, 1));
  const Card twoHearts = Make(Card::ToId(Suit::HEARTS, 2));
  const Card twoDiamonds = Make(Card::ToId(Suit::DIAMONDS, 2));

  // The first argument is the card already lying there, null for an empty column; the second is
  // the card to be laid on it. An empty column accepts a king, and otherwise rank must fall by one
  // and the colour change.
  EXPECT_TRUE(Card::IsTableauOrder(nullptr, king));
  EXPECT_FALSE(Card::IsTableauOrder(nullptr, queen));
  EXPECT_TRUE(Card::IsTableauOrder(&blackSeven, redSix));
  EXPECT_FALSE(Card::IsTableauOrder(&blackSeven, blackSix));
  EXPECT_FALSE(Card::IsTableauOrder(&blackSeven, redSeven));
  EXPECT_FALSE(Card::IsTableauOrder(&redSix, blackSeven));

  // Foundations run the other way: an empty one takes an ace, and after that the suit must match
  // and the rank rise by one.
  EXPECT_TRUE(Card::IsFoundationOrder(nullptr, aceDiamonds));
  EXPECT_FALSE(Card::IsFoundationOrder(nullptr, twoDiamonds));
  EXPECT_FALSE(Card::IsFoundationOrder(&aceDiamonds, twoHearts));
  EXPECT_TRUE(Card::IsFoundationOrder(&aceDiamonds, twoDiamonds));
}

class CardOnBoard : public ::testing::Test {
 protected:
  KlondikeGame game;
  // Returns the game's own card, not a copy, so its address can be compared with the pointers the
  // queries give back.
  Card& CardOf(Suit suit, int rank) { return *game.GetCard(Card::ToId(suit, rank)); }
};

TEST_F(CardOnBoard, PlaceQueriesAnswerFromThePile) {
  BoardBuilder(game)
      .Lay(ParentType::T1, {{Card::ToId(Suit::CLUBS, 9), false},
                            {Card::ToId(Suit::HEARTS, 8)},
                            {Card::ToId(Suit::SPADES, 7)}})
      .Done();
  Card& bottom = CardOf(Suit::CLUBS, 9);
  Card& middle = CardOf(Suit::HEARTS, 8);
  Card& top = CardOf(Suit::SPADES, 7);

  EXPECT_TRUE(bottom.IsBottomCard());
  EXPECT_TRUE(bottom.IsBack());
  EXPECT_TRUE(top.IsTopCard());
  // With nothing on top, Above is an empty optional rather than an empty list, so callers must
  // test it before use. SelfAndAbove still holds the card itself.
  EXPECT_FALSE(top.Above().has_value());
  ASSERT_EQ(top.SelfAndAbove().size(), 1U);
  EXPECT_EQ(middle.CardBelow(), &bottom);
  EXPECT_EQ(middle.AboveCard(), &top);
  EXPECT_EQ(bottom.CardBelow(), nullptr);
  ASSERT_TRUE(bottom.Above().has_value());
  EXPECT_EQ(bottom.Above()->size(), 2U);
  // The number says how many cards below to include besides the card itself, listed from the
  // bottom up. Five reaches past the end of the pile and is cut off there, giving three cards; one
  // gives two.
  EXPECT_EQ(top.CardAndBelow(5), (std::vector<Card*>{&bottom, &middle, &top}));
  EXPECT_EQ(top.CardAndBelow(1), (std::vector<Card*>{&middle, &top}));
  EXPECT_EQ(top.ParentType(), ParentType::T1);
  EXPECT_TRUE(top.IsInTableau());
  const CardStatus status = middle.CurrentStatus();
  // The index counts from 0 at the bottom, so the middle of three cards is at 1.
  EXPECT_TRUE(CardStatus::Same(status, CardStatus{true, ParentType::T1, 1}));
  EXPECT_TRUE(CardOf(Suit::CLUBS, 1).IsInStock());
}

TEST_F(CardOnBoard, NeighboursByRankAndColour) {
  BoardBuilder(game).Done();
  EXPECT_EQ(CardOf(Suit::HEARTS, 1).PreviousFoundationCard(), nullptr);
  EXPECT_EQ(CardOf(Suit::HEARTS, 5).PreviousFoundationCard(), &CardOf(Suit::HEARTS, 4));
  EXPECT_EQ(CardOf(Suit::HEARTS, 13).NextFoundationCard(), nullptr);
  // A king has no card to lie on and an ace none to carry, so the result is a null pointer and not
  // a pair of nulls. Callers must check it before indexing.
  EXPECT_EQ(CardOf(Suit::CLUBS, 13).PreviousTableauOrderCards(), nullptr);
  EXPECT_EQ(CardOf(Suit::CLUBS, 1).NextTableauOrderCards(), nullptr);

  // Previous means the two cards of the other colour one rank higher, next the two one rank lower.
  // Each pair comes in suit order: diamonds before hearts, clubs before spades.
  const auto* onBlack = CardOf(Suit::SPADES, 6).PreviousTableauOrderCards();
  ASSERT_NE(onBlack, nullptr);
  EXPECT_EQ((*onBlack)[0], &CardOf(Suit::DIAMONDS, 7));
  EXPECT_EQ((*onBlack)[1], &CardOf(Suit::HEARTS, 7));
  const auto* underRed = CardOf(Suit::HEARTS, 6).NextTableauOrderCards();
  ASSERT_NE(underRed, nullptr);
  EXPECT_EQ((*underRed)[0], &CardOf(Suit::CLUBS, 5));
  EXPECT_EQ((*underRed)[1], &CardOf(Suit::SPADES, 5));
}

TEST(CardTransformRecord, KindFollowsTheTwoPiles) {
  struct Case {
    ParentType from;
    ParentType to;
    CardTransformType kind;
  };
  // Two columns or twice the same column give one kind, but waste to waste is empty. From the
  // stock, a column gives the same kind as a foundation, so this kind alone does not tell where
  // the card went.
  const Case cases[] = {
      {ParentType::Stock, ParentType::Waste, CardTransformType::stock_to_waste},
      {ParentType::Waste, ParentType::Stock, CardTransformType::waste_to_stock},
      {ParentType::Waste, ParentType::F2, CardTransformType::waste_to_foundation},
      {ParentType::Waste, ParentType::T7, CardTransformType::waste_to_tableau},
      {ParentType::T1, ParentType::T2, CardTransformType::tableau_to_tableau},
      {ParentType::T3, ParentType::T3, CardTransformType::tableau_to_tableau},
      {ParentType::T4, ParentType::F1, CardTransformType::tableau_to_foundation},
      {ParentType::F4, ParentType::T1, CardTransformType::foundation_to_tableau},
      {ParentType::F1, ParentType::F1, CardTransformType::foundation_to_foundation},
      {ParentType::Stock, ParentType::F3, CardTransformType::stock_to_foundation},
      {ParentType::Stock, ParentType::T2, CardTransformType::stock_to_foundation},
      {ParentType::Waste, ParentType::Waste, CardTransformType::empty},
      {ParentType::T1, ParentType::Waste, CardTransformType::empty},
  };
  for (const Case& c : cases) {
    CardTransform ctf;
    ctf.from.type = c.from;
    ctf.to.type = c.to;
    EXPECT_EQ(ctf.GetTransformType(), c.kind)
        << static_cast<int>(c.from) << "->" << static_cast<int>(c.to);
  }
}

TEST(CardTransformRecord, ReverseTwiceRestoresAndShadowCopyIsIndependent) {
  CardTransform ctf;
  ctf.id = 7;
  ctf.from = {false, ParentType::T2, 3};
  ctf.to = {true, ParentType::F1, 0};
  ctf.weight = 100;
  const CardTransform original = ctf;
  // Reverse works in place and returns the record itself, which is why the calls can be chained
  // and still change ctf.
  ctf.Reverse().Reverse();
  EXPECT_TRUE(CardTransform::Same(ctf, original));

  CardTransform copy = ctf.ShadowCopy();
  EXPECT_EQ(copy.weight, 0);
  copy.Reverse();
  EXPECT_TRUE(CardTransform::Same(ctf, original));
  EXPECT_TRUE(CardStatus::Same(copy.from, original.to));
  EXPECT_TRUE(ctf.NeedFlip());
  EXPECT_TRUE(ctf.NeedMove());
  // After the id come the two statuses, each written as face, pile and index: 083 is face down,
  // pile 8, index 3, and 110 is face up, pile 1, index 0. The weight of 100 is not written.
  EXPECT_EQ(ctf.ToFileStr(), "7,083,110");
}

TEST(CardTransformRecord, MainTransformIsTheFirstThatMoves) {
  CardTransform turn;
  turn.id = 3;
  turn.from = {false, ParentType::T4, 2};
  turn.to = {true, ParentType::T4, 2};
  CardTransform move;
  move.id = 9;
  move.from = {true, ParentType::T4, 3};
  move.to = {true, ParentType::F1, 0};
  // The turn keeps its pile and index and changes just the face, so it is passed over although it
  // comes first. With no moving record in the list, the turn itself is returned.
  EXPECT_EQ(CardTransform::GetMainTransform({turn, move}).id, 9);
  EXPECT_EQ(CardTransform::GetMainTransform({turn}).id, 3);
}

}  // namespace
}  // namespace Dev::Klondike
